# cmake -DVERSION=X.Y -DCHANGELOG=FILE [-DZERK=EXE] -P CheckVersion.cmake:
# the newest numbered heading of the changelog and `zerk --version` must
# name the version of the build.
file(STRINGS ${CHANGELOG} headings REGEX "^## [0-9]")
list(GET headings 0 newest)
string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" newest_version "${newest}")
if(NOT newest_version STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}: the newest release is '${newest_version}', the build's version ${VERSION}")
endif()
if(ZERK)
  execute_process(COMMAND ${ZERK} --version OUTPUT_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT said STREQUAL "zerk ${VERSION}")
    message(FATAL_ERROR "zerk --version says '${said}', the build's version is ${VERSION}")
  endif()
endif()
