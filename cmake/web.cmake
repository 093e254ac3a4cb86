# The browser build: glisse.js and glisse.wasm, the game on the web backend (WebGL, canvas
# text, WebAudio), single-threaded. scripts/web.sh builds it and lays out the page around it.

# Exceptions stay on (the game uses them); wasm's own exceptions are the smallest.
add_compile_options(-fwasm-exceptions -msimd128)
target_compile_options(glisse_engine PUBLIC -fwasm-exceptions)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/engine/web/*.cpp src/app/web/*.cpp)
add_executable(glisse_web ${WEB_SOURCES} src/engine/sdl/letterbox.cpp src/app/json_out.cpp)
target_link_libraries(glisse_web PRIVATE glisse_content)
set_target_properties(glisse_web PROPERTIES OUTPUT_NAME glisse SUFFIX ".js")
set(GLISSE_WEB_LIBRARY "${CMAKE_SOURCE_DIR}/src/engine/web/glisse_web.js")
target_link_options(glisse_web PRIVATE
  -fwasm-exceptions
  --js-library=${GLISSE_WEB_LIBRARY}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAX_WEBGL_VERSION=1
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,addRunDependency,removeRunDependency
  -sEXIT_RUNTIME=0)
set_property(TARGET glisse_web APPEND PROPERTY LINK_DEPENDS ${GLISSE_WEB_LIBRARY})

# Size: the page downloads the whole wasm before its first frame. The code that runs once or
# seldom (scenes, menus, sounds, level data, the page glue) is compiled for size. The engine
# (every frame), the picture painter (the start-up's longest step) and the hint with its
# solver (which search on the frame within a time budget) keep -O3, so none of them slows.
# Set per file: emcc does not let a later -O3 undo an -Os.
set(GLISSE_WEB_SMALL_SOURCES ${GAME_SOURCES} ${CONTENT_SOURCES} ${WEB_SOURCES})
list(FILTER GLISSE_WEB_SMALL_SOURCES EXCLUDE REGEX "/src/(engine|game/solver|game/aids|content/art)/")
set_source_files_properties(${GLISSE_WEB_SMALL_SOURCES} PROPERTIES COMPILE_OPTIONS -Os)
