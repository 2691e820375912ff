# Who may include whom, as ARCHITECTURE.md draws it. Inside orbel/ the frame
# uses the panels, the views and the host, the panels the views, the views
# the host, and the host none of them; the model and the plug-ins include
# nothing of the program, and the program of the plug-ins only their
# interface. Outside platform/ the product includes no header of Qt, OpenGL,
# EGL or POSIX and nothing made for the tests.
#   cmake -DROOT=<source tree> -P IncludeRules.cmake

# forbid(<folders> <include pattern> [EXCEPT <include pattern>]): no source
# under the folders includes a header whose name, as written with its <> or
# "", matches the pattern.
function(forbid folders forbidden)
  cmake_parse_arguments(R "" "EXCEPT" "" ${ARGN})
  foreach(folder ${folders})
    file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    if(NOT sources)
      message(FATAL_ERROR "${folder} holds no sources")
    endif()
    foreach(source ${sources})
      file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*[>\"]).*" "\\1" included "${line}")
        if(included MATCHES "${forbidden}" AND NOT (R_EXCEPT AND included MATCHES "${R_EXCEPT}"))
          file(RELATIVE_PATH shown ${ROOT} ${source})
          set_property(GLOBAL APPEND PROPERTY broken "${shown}: ${included}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

forbid(orbel/host "orbel/(frame|panels|views|resources)/")
forbid(orbel/resources "orbel/(frame|panels|views|host)/")
forbid(orbel/views "orbel/(frame|panels)/")
forbid(orbel/panels "orbel/frame/")
forbid(orbel "plugins/" EXCEPT "plugins/common/Plugin\\.h")
forbid("model;plugins" "orbel/")
forbid("model;orbel;plugins"
       "^<(Q[A-Za-z]*|Qt[A-Za-z]*/.*|GL/.*|EGL/.*|KHR/.*|X11/.*|xcb/.*|sys/.*|unistd|fcntl|dirent|dlfcn|pwd|poll|pthread|strings|spawn|termios|libgen|fnmatch|glob)(\\.h)?>$")
forbid("model;orbel;plugins" "(support|harness|testsupport)/|^<(gtest|gmock)/|TestControl\\.h|SleepHook\\.h|PlainGlReference\\.h")

get_property(broken GLOBAL PROPERTY broken)
if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "includes against the rules of ARCHITECTURE.md:\n  ${text}")
endif()
