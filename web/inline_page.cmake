# cmake -DIN=index.html -DPAGE=page.js -DOUT=site/index.html -P inline_page.cmake:
# writes the page with its script inside it. A script of its own would be one
# more round trip before the page could make its GL context, and the browser
# lays out and paints the page while it waits.
file(READ ${IN} html)
file(READ ${PAGE} script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${PAGE} contains </script, which would end the page's script early")
endif()
set(tag "<script src=\"page.js\"></script>")
string(FIND "${html}" "${tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN} has no ${tag} to put the script in place of")
endif()
string(REPLACE "${tag}" "<script>\n${script}</script>" html "${html}")
file(WRITE ${OUT}.tmp "${html}")
file(RENAME ${OUT}.tmp ${OUT})
