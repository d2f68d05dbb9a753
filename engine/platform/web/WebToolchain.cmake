# WebToolchain.cmake -- what the emscripten build takes from Debian: the header-only libraries
# glm, nlohmann-json and stb. Only those folders are linked into an include directory of the
# build, so no other host header can stand in for the toolchain's own.
set(MILLINER_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${MILLINER_WEB_INCLUDE})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install libglm-dev, nlohmann-json3-dev and libstb-dev")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${MILLINER_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(milliner_host_headers INTERFACE)
target_include_directories(milliner_host_headers SYSTEM INTERFACE ${MILLINER_WEB_INCLUDE})
add_library(glm::glm ALIAS milliner_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS milliner_host_headers)
set(MILLINER_STB_DIR ${MILLINER_WEB_INCLUDE}/stb)

# Exceptions are caught and logged by the engine (a failing routine ends alone), so they must
# work in the page too; the toolchain turns them off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The toolchain's libc++ has only <experimental/coroutine> (see engine/task/Coroutine.hpp);
# clang warns about that header on every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
