# The browser build with Emscripten: exceptions that can be caught (Asyncify takes -fexceptions,
# not wasm exceptions), and GoogleTest built from source for the test programs run under node.
# Everything is compiled for link-time optimisation, which leaves the page's program a sixth
# smaller.
add_compile_options(-fexceptions -flto)
add_link_options(-fexceptions -flto)

set(HOOVES_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source to build with em++")

function(hooves_web_googletest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${HOOVES_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()

# A test program under node: it sees the real file system and reports through its exit status.
set(HOOVES_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

# Debian's emcc finds its JavaScript parser (acorn) only through NODE_PATH; linking sets it,
# however the build is started.
set(HOOVES_EMSCRIPTEN_NODE_PATH /usr/share/nodejs CACHE PATH "Where emcc's node finds acorn")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${HOOVES_EMSCRIPTEN_NODE_PATH})

# nlohmann-json is headers only, but Debian's package points at all of /usr/include, whose C
# library is not Emscripten's: the browser build sees its folder alone, through a link.
find_path(HOOVES_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/json-include)
file(CREATE_LINK ${HOOVES_NLOHMANN_JSON_INCLUDE}/nlohmann ${PROJECT_BINARY_DIR}/json-include/nlohmann
     SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
                           ${PROJECT_BINARY_DIR}/json-include)
