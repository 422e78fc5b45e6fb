# cmake --install of the build into a fresh prefix puts the programs, their
# manual pages and the manual where the docs say.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DGUI=ON|OFF -P tests/install_layout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    bin/vantrel-decode
    share/man/man1/vantrel-decode.1
    share/doc/vantrel-decoder/README.md
    share/doc/vantrel-decoder/LICENSE
    share/doc/vantrel-decoder/docs/window.md
    share/doc/vantrel-decoder/docs/cli.md
    share/doc/vantrel-decoder/docs/formats.md
    share/doc/vantrel-decoder/docs/following.md
    share/doc/vantrel-decoder/docs/pass-quality.md
    share/doc/vantrel-decoder/docs/window-1366.png
    share/doc/vantrel-decoder/bench/README.md
    share/doc/vantrel-decoder/fuzz/README.md)
if(GUI)
  list(APPEND expected bin/vantrel-decoder share/man/man1/vantrel-decoder.1 share/vantrel-decoder/conf.ini
       share/applications/vantrel-decoder.desktop)
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# Every link of the installed manual to another of its pages leads to an installed file.
file(GLOB_RECURSE pages "${PREFIX}/share/doc/vantrel-decoder/*.md")
foreach(page IN LISTS pages)
  file(READ "${page}" text)
  get_filename_component(folder "${page}" DIRECTORY)
  # Markdown links "(PAGE.md)" and pictures "(PICTURE.png)"; addresses and
  # anchors within a page are left out.
  string(REGEX MATCHALL "\\(([^ ()\":#]+)\\.(md|png)\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\((.*)\\)$" "\\1" target "${link}")
    if(NOT EXISTS "${folder}/${target}")
      message(FATAL_ERROR "${page}: the link ${target} leads to no installed file")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed as expected")
