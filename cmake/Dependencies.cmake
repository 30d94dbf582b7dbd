# Every third-party library comes from a Debian package; nothing is vendored or downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)

# Debian's Bullet CONFIG file is broken; use CMake's own module.
find_package(Bullet REQUIRED MODULE)
add_library(hc_bullet INTERFACE)
target_include_directories(hc_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(hc_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ships neither a CMake nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(hc_recast INTERFACE)
target_include_directories(hc_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(hc_recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_DetourTileCache_LIBRARY}
                      ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
find_package(OpenGL REQUIRED COMPONENTS EGL)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(HC_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(HC_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
