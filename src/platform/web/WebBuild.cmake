# The browser build's compiler settings, read before anything is built.
# The page is downloaded by phones: size before speed, across the whole program (LTO).
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG -flto")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG -flto")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz -flto")
# No C++ exceptions (Emscripten's default: a throw stops the page). The data, options and save
# readers report every fault as a value, so the page need not carry a script trampoline around
# each call that could throw.
# The page's maps are packed from data/ at build time, and the suite checks every one of them
# (no fault, no warning), so the page leaves out the whole-map checks: 7 KB less to download and
# less work at each map's start. Scene data is still read and refused field by field as anywhere.
add_compile_definitions(VORLANS_MAPS_CHECKED_AT_BUILD)
# Its library keeps coroutines under std::experimental, which the compiler warns is going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Emscripten's compiler must not see the host's /usr/include (its libc would clash with the
# browser's), so each header-only library the game uses is reached through a folder of its own.
set(VORLANS_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${VORLANS_HOST_INCLUDE}")
if(NOT EXISTS "/usr/include/nlohmann/json.hpp")
  message(FATAL_ERROR "nlohmann/json.hpp is missing: install nlohmann-json3-dev")
endif()
file(CREATE_LINK "/usr/include/nlohmann" "${VORLANS_HOST_INCLUDE}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${VORLANS_HOST_INCLUDE}")

if(NOT EXISTS "/usr/include/stb/stb_truetype.h")
  message(FATAL_ERROR "stb/stb_truetype.h is missing: install libstb-dev")
endif()
add_library(vorlans_stb INTERFACE IMPORTED)
target_include_directories(vorlans_stb SYSTEM INTERFACE "/usr/include/stb")
