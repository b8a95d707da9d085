# tolvane_web_site(<program>): the browser page in <build>/site: the program
# (tolvane.js, tolvane.wasm and the pictures kept beside the module,
# tolvane-pictures.bin), the page with its styles and scripts written in, the manifest
# with the icon at 192 and 512 pixels, the licence, and a service worker whose cache is
# named after the version and a digest of all the other files.
set(TOLVANE_WEB_DIR ${PROJECT_SOURCE_DIR}/platform/web)

function(tolvane_web_site program)
  set(site ${PROJECT_BINARY_DIR}/site)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)

  # The page's styles and scripts are written into it: start.js runs from its
  # head and page.js ends it. As files of their own, each would wait for a
  # request of its own before the first paint or the program could use it.
  file(READ ${TOLVANE_WEB_DIR}/site/start.js TOLVANE_START_SCRIPT)
  file(READ ${TOLVANE_WEB_DIR}/site/page.js TOLVANE_PAGE_SCRIPT)
  file(READ ${TOLVANE_WEB_DIR}/site/page.css TOLVANE_PAGE_STYLE)
  foreach(script start page)
    string(TOUPPER "TOLVANE_${script}_SCRIPT" text)
    string(FIND "${${text}}" "</script" closing)
    if(NOT closing EQUAL -1)
      message(FATAL_ERROR "${script}.js holds \"</script\", which would end it early in index.html")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${TOLVANE_WEB_DIR}/site/start.js ${TOLVANE_WEB_DIR}/site/page.js ${TOLVANE_WEB_DIR}/site/page.css)
  configure_file(${TOLVANE_WEB_DIR}/site/index.html.in ${site}/index.html @ONLY)
  configure_file(${TOLVANE_WEB_DIR}/site/manifest.webmanifest.in ${site}/manifest.webmanifest @ONLY)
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

  set(files index.html manifest.webmanifest icon-192.png icon-512.png LICENSE.txt tolvane.js tolvane.wasm
            tolvane-pictures.bin)
  # The viewer of run links (viewer.js and its module), fetched only for an
  # address with a link: the service worker keeps it once fetched.
  set(on_demand viewer.js tolvane-viewer.js tolvane-viewer.wasm)
  add_custom_command(
    OUTPUT ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${files}" "-DON_DEMAND=${on_demand}" -DVERSION=${PROJECT_VERSION}
            -DTEMPLATE=${TOLVANE_WEB_DIR}/site/sw.js.in -P ${PROJECT_SOURCE_DIR}/cmake/TolvaneServiceWorker.cmake
    DEPENDS ${program} tolvane-viewer ${icons} ${TOLVANE_WEB_DIR}/site/sw.js.in ${PROJECT_SOURCE_DIR}/cmake/TolvaneServiceWorker.cmake
            ${site}/index.html ${site}/viewer.js ${site}/manifest.webmanifest ${site}/LICENSE.txt
            ${site}/tolvane-pictures.bin
    COMMENT "Writing the service worker's list of the page's files"
    VERBATIM)
  add_custom_target(web_site ALL DEPENDS ${site}/sw.js)
endfunction()
