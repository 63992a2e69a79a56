# All third-party libraries, found once and gathered behind one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(box2d REQUIRED)
find_package(glm REQUIRED)
find_package(CURL REQUIRED)
find_package(hwy REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)

pkg_check_modules(DEPS REQUIRED IMPORTED_TARGET
  SDL2_mixer epoxy freetype2 fontconfig sqlite3 spng libpng libturbojpeg libjpeg pixman-1 zlib
  libpcre2-8 libwebp libwebpmux libwebpdemux)

add_library(dripswing_deps INTERFACE)
target_include_directories(dripswing_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(dripswing_deps INTERFACE
  SDL2::SDL2 PkgConfig::DEPS nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt CLI11::CLI11
  ${BULLET_LIBRARIES} box2d::box2d glm::glm CURL::libcurl hwy::hwy ICU::uc ICU::i18n
  Threads::Threads)
target_compile_definitions(dripswing_deps INTERFACE SPDLOG_FMT_EXTERNAL GLM_FORCE_CXX17)

# Dear ImGui: Debian ships the core as a static library and the backends as sources.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
add_library(dripswing_imgui STATIC
  ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKEND_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(dripswing_imgui SYSTEM PUBLIC /usr/include/imgui /usr/include/imgui/backends)
target_link_libraries(dripswing_imgui PUBLIC PkgConfig::IMGUI SDL2::SDL2 PkgConfig::DEPS)
# The OpenGL3 backend runs on the GL ES 3 context ("#version 300 es") and calls GL through
# libepoxy like the rest of the engine (see ImGuiEpoxyGl.h).
target_compile_definitions(dripswing_imgui PRIVATE IMGUI_IMPL_OPENGL_ES3)
target_compile_options(dripswing_imgui PRIVATE
  -include ${CMAKE_CURRENT_LIST_DIR}/ImGuiEpoxyGl.h)
target_link_libraries(dripswing_deps INTERFACE dripswing_imgui)
