# Writes the service worker (cmake -P): the page's files to keep, and a cache
# name from the version and a digest of those files, so that any change to
# the page makes browsers fetch the whole of it again.
# The files fetched only when wanted (the viewer of run links) are named with
# their digests: kept once fetched, and only if they are this version's.
# -DSITE=<folder> -DFILES=<names> -DON_DEMAND=<names> -DVERSION=<version> -DTEMPLATE=<sw.js.in>
set(digests "")
set(quoted "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND quoted ", '${file}'")
endforeach()
set(wanted "")
foreach(file IN LISTS ON_DEMAND)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND wanted "\n  './${file}': '${digest}',")
endforeach()
string(SHA256 whole "${digests}")
string(SUBSTRING "${whole}" 0 12 short)
set(TOLVANE_SITE_VERSION "${VERSION}-${short}")
set(TOLVANE_SITE_FILES "${quoted}")
set(TOLVANE_SITE_ON_DEMAND "${wanted}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
