# Writes the service worker (cmake -P): the page's files to keep, and a cache
# name from the version and a digest of those files, so that any change to
# the page makes browsers fetch the whole of it again.
# -DSITE=<folder> -DFILES=<names> -DVERSION=<version> -DTEMPLATE=<sw.js.in>
set(digests "")
set(quoted "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 whole "${digests}")
string(SUBSTRING "${whole}" 0 12 short)
set(TOLVANE_SITE_VERSION "${VERSION}-${short}")
set(TOLVANE_SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
