# Writes the site's service worker (cmake -P): the template SOURCE with the
# list of the site's files, FILES (relative to SITE, separated by `|`), and a
# version made of their contents, so that every change of a file is a new
# version of the service worker.
string(REPLACE "|" ";" files "${FILES}")
set(contents "")
set(quoted "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 MATICE_SITE_VERSION)
set(MATICE_SITE_FILES ${quoted})
configure_file(${SOURCE} ${SITE}/service-worker.js @ONLY)
