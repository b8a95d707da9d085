# tolvane_web_site(<program>): the browser page in <build>/site: the program
# (tolvane.js, tolvane.wasm and the pictures kept beside the module,
# tolvane-pictures.bin), the page with its styles and start-up script written in, its glue (page.js), the manifest
# with the icon at 192 and 512 pixels, the licence, and a service worker whose cache is
# named after the version and a digest of all the other files.
set(TOLVANE_WEB_DIR ${PROJECT_SOURCE_DIR}/platform/web)

function(tolvane_web_site program)
  set(site ${PROJECT_BINARY_DIR}/site)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)

  # start.js runs from the page's head, written into it: fetched as a file of
  # its own, it would wait for a round trip before it could begin anything.
  # So do the styles, which the first paint would wait for.
  file(READ ${TOLVANE_WEB_DIR}/site/start.js TOLVANE_START_SCRIPT)
  file(READ ${TOLVANE_WEB_DIR}/site/page.css TOLVANE_PAGE_STYLE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${TOLVANE_WEB_DIR}/site/start.js ${TOLVANE_WEB_DIR}/site/page.css)
  configure_file(${TOLVANE_WEB_DIR}/site/index.html.in ${site}/index.html @ONLY)
  configure_file(${TOLVANE_WEB_DIR}/site/manifest.webmanifest.in ${site}/manifest.webmanifest @ONLY)
  configure_file(${TOLVANE_WEB_DIR}/site/page.js ${site}/page.js COPYONLY)
  configure_file(${TOLVANE_WEB_DIR}/site/viewer.js ${site}/viewer.js COPYONLY)

  # The app icons, drawn by the art generator at the sizes the manifest names.
  set(icons)
  foreach(size 192 512)
    configure_file(${PROJECT_SOURCE_DIR}/resources/art/icon-${size}.png ${site}/icon-${size}.png COPYONLY)
    list(APPEND icons ${site}/icon-${size}.png)
  endforeach()

  # The licence the page links to, as text a browser shows; kept offline with
  # the rest (a kilobyte).
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${site}/LICENSE.txt COPYONLY)

  set(files index.html page.js manifest.webmanifest icon-192.png icon-512.png LICENSE.txt tolvane.js tolvane.wasm
            tolvane-pictures.bin)
  # The viewer of run links (viewer.js and its module), fetched only for an
  # address with a link: the service worker keeps it once fetched.
  set(on_demand viewer.js tolvane-viewer.js tolvane-viewer.wasm)
  add_custom_command(
    OUTPUT ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${files}" "-DON_DEMAND=${on_demand}" -DVERSION=${PROJECT_VERSION}
            -DTEMPLATE=${TOLVANE_WEB_DIR}/site/sw.js.in -P ${PROJECT_SOURCE_DIR}/cmake/TolvaneServiceWorker.cmake
    DEPENDS ${program} tolvane-viewer ${icons} ${TOLVANE_WEB_DIR}/site/sw.js.in ${PROJECT_SOURCE_DIR}/cmake/TolvaneServiceWorker.cmake
            ${site}/index.html ${site}/page.js ${site}/viewer.js ${site}/manifest.webmanifest ${site}/LICENSE.txt
            ${site}/tolvane-pictures.bin
    COMMENT "Writing the service worker's list of the page's files"
    VERBATIM)
  add_custom_target(web_site ALL DEPENDS ${site}/sw.js)
endfunction()
