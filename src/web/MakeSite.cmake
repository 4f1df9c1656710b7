# Puts the site together: the page, the module, the texts written from the game's table of texts,
# and the game's own art, cues and pictures from resources/ (copied, never kept twice in the tree).
# The service worker gets the list of files and a version made from their contents, so a changed
# site replaces the offline copy. The test site is the same with the read-only test view added.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(GLOB page_files ${PAGE}/*)
list(FILTER page_files EXCLUDE REGEX "(sw\\.js|index\\.html|dialogs\\.(html|css)|style\\.css|manifest\\.webmanifest|boot\\.js)$")
file(COPY ${page_files} ${MODULE}/parzella.wasm ${TEXTS} DESTINATION ${SITE})
# The addresses and the maker shown by the page are build settings, as on the desktop.
foreach(html index dialogs)
  file(READ ${PAGE}/${html}.html page)
  foreach(v PARZELLA_HOMEPAGE PARZELLA_MAIL PARZELLA_MAKER_NAME PARZELLA_MAKER_STREET PARZELLA_MAKER_CITY)
    string(REPLACE "@${v}@" "${${v}}" page "${page}")
  endforeach()
  file(WRITE ${SITE}/${html}.html "${page}")
endforeach()
# The dialogs bring their own style, which the page's first layout need not read.
file(READ ${PAGE}/dialogs.css style)
file(READ ${SITE}/dialogs.html page)
file(WRITE ${SITE}/dialogs.html "<style>\n${style}</style>\n${page}")
# The manifest's description comes from the written texts, in German as every start is.
string(CONCAT read_description
  "const fs = require('fs'); "
  "const texts = new Function(fs.readFileSync(process.argv[1], 'utf8') + '\\nreturn ParzellaTexts;')(); "
  "process.stdout.write(JSON.stringify(texts.de.description));")
execute_process(COMMAND node -e "${read_description}" ${TEXTS}
  OUTPUT_VARIABLE PARZELLA_DESCRIPTION RESULT_VARIABLE described)
if(NOT described EQUAL 0 OR PARZELLA_DESCRIPTION STREQUAL "")
  message(FATAL_ERROR "The manifest's description could not be read from ${TEXTS}")
endif()
configure_file(${PAGE}/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)
# The page's words for a browser without scripts, in both languages, from the same texts.
foreach(lang de en)
  string(TOUPPER ${lang} LANG)
  string(CONCAT read_noscript
    "const fs = require('fs'); "
    "const texts = new Function(fs.readFileSync(process.argv[1], 'utf8') + '\\nreturn ParzellaTexts;')(); "
    "process.stdout.write(texts.${lang}.noscript.replace(/&/g, '&amp;').replace(/</g, '&lt;'));")
  execute_process(COMMAND node -e "${read_noscript}" ${TEXTS} OUTPUT_VARIABLE noscript RESULT_VARIABLE read)
  if(NOT read EQUAL 0 OR noscript STREQUAL "")
    message(FATAL_ERROR "The page's words without scripts could not be read from ${TEXTS}")
  endif()
  file(READ ${SITE}/index.html page)
  string(REPLACE "@PARZELLA_NOSCRIPT_${LANG}@" "${noscript}" page "${page}")
  file(WRITE ${SITE}/index.html "${page}")
endforeach()
foreach(dir sounds dialogs)
  file(COPY ${ROOT}/resources/${dir} DESTINATION ${SITE})
endforeach()
# The field's art as the one sheet made from resources/art, and the first frame's part of it
# unpacked (tools/ArtSheet.js).
get_filename_component(art ${ART_SHEET} DIRECTORY)
file(COPY ${art}/ DESTINATION ${SITE}/art)
# The buttons' pictures as one sheet per pixel ratio, made from resources/buttons, with the rules
# that place them, added to the style.
file(COPY ${SHEET}/sheet.png ${SHEET}/sheet@2x.png DESTINATION ${SITE}/buttons)
# The style sheet goes into the page itself: a script after a linked sheet waits for it, and the
# first frame waits for the page's scripts.
file(READ ${SHEET}/sheet.css rules)
file(READ ${PAGE}/style.css style)
file(READ ${SITE}/index.html page)
string(REPLACE "<link rel=\"stylesheet\" href=\"style.css\">" "<style>\n${style}${rules}</style>" page "${page}")
# So do the module's glue and the page's own first script: the page's parsing never waits for a
# script of its own to arrive, which the browser would hand over after the module and the art.
file(READ ${MODULE}/parzella.js glue)
file(READ ${PAGE}/boot.js boot)
string(REPLACE "<script src=\"parzella.js\"></script>" "<script>\n${glue}</script>" page "${page}")
string(REPLACE "<script src=\"boot.js\"></script>" "<script>\n${boot}</script>" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
file(MAKE_DIRECTORY ${SITE}/icons)
file(COPY ${ROOT}/resources/icons/parzella-32.png ${ROOT}/resources/icons/parzella-128.png
          ${ROOT}/resources/icons/parzella-256.png ${ROOT}/resources/icons/parzella.svg DESTINATION ${SITE}/icons)
# The home screens' icons, the browser's own (artgen makes them beside the game's).
file(GLOB home_icons ${ROOT}/resources/web/*.png)
file(COPY ${home_icons} DESTINATION ${SITE}/icons)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(hashes "")
set(list "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${h}")
  string(APPEND list "  './${f}',\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
set(PARZELLA_SITE_VERSION ${version})
set(PARZELLA_SITE_FILES "  './',\n${list}")
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)

# The test view goes into the test site's page the same way, so that both sites load alike.
file(REMOVE_RECURSE ${SITE_TEST})
file(COPY ${SITE}/ DESTINATION ${SITE_TEST})
file(READ ${ROOT}/tests/web/testview.js view)
file(READ ${SITE}/index.html page)
string(REPLACE "<!-- test view -->" "<script>\n${view}</script>" page "${page}")
file(WRITE ${SITE_TEST}/index.html "${page}")
