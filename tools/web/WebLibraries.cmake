# The libraries of the browser build, as tools/web/deps.sh left them in
# RB_WEB_PREFIX, under the target names the desktop build finds them by.
set(RB_WEB_PREFIX "" CACHE PATH "the libraries built for WebAssembly by tools/web/deps.sh")
if(NOT EXISTS "${RB_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "RB_WEB_PREFIX must name the prefix tools/web/deps.sh built")
endif()

function(rb_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(name ${ARGN})
    list(APPEND libs "${RB_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RB_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

rb_web_library(PkgConfig::SDL2 SDL2_mixer SDL2_ttf freetype SDL2_image SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY
  INTERFACE_INCLUDE_DIRECTORIES "${RB_WEB_PREFIX}/include/SDL2")
rb_web_library(PkgConfig::LIBMD md)
rb_web_library(SQLite::SQLite3 sqlite3)
rb_web_library(box2d::box2d box2d)
rb_web_library(nlohmann_json::nlohmann_json)
rb_web_library(glm::glm)
rb_web_library(Threads::Threads)
