# Writes the site's service worker (cmake -P): the worker of web/page/sw.js behind the list
# of every file the site serves and a version made of their contents, so that a site that
# changes in any file brings a new worker, which replaces the old files in one piece.
#   -DSITE=folder of the assembled site  -DTEMPLATE=web/page/sw.js
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digest "")
set(list "  './',\n")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND digest "${f} ${sum}\n")
  string(APPEND list "  './${f}',\n")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} worker)
set(text "// Made by the build: the site's version and its files.\nconst kVersion = '${version}';\nconst kFiles = [\n${list}];\n\n${worker}")
# Written only when it changed, so a build without changes leaves the worker as it was.
set(old "")
if(EXISTS ${SITE}/sw.js)
  file(READ ${SITE}/sw.js old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${SITE}/sw.js "${text}")
endif()
