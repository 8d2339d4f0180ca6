include(${CMAKE_CURRENT_LIST_DIR}/ExportHeaders.cmake)
# The tree's own folder, wherever the build that includes this file starts.
get_filename_component(GAME_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The same game on every CPU: no multiply-add fused where the source does not write one
# (arm64 compilers fuse by default, x86-64 ones cannot without a newer target).
add_compile_options(-ffp-contract=off)

# Our own code builds with warnings on; system headers stay quiet.
if(NOT TARGET project_warnings)
  add_library(project_warnings INTERFACE)
  target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
  if(GAME_WARNINGS_AS_ERRORS)
    target_compile_options(project_warnings INTERFACE -Werror)
  endif()
  # The JSON library's iterator comparisons trip clang's C++20 reversed-operator check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(project_warnings INTERFACE -Wno-ambiguous-reversed-operator)
  endif()
endif()

# engine_module(NAME DEPS...): a static library from every source in engine/NAME.
function(engine_module name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  # In the browser build a FILE_web.cpp stands in for FILE.cpp; elsewhere it is left out.
  foreach(src IN LISTS srcs)
    if(src MATCHES "^(.*)_web\\.cpp$")
      if(EMSCRIPTEN)
        list(REMOVE_ITEM srcs ${CMAKE_MATCH_1}.cpp)
      else()
        list(REMOVE_ITEM srcs ${src})
      endif()
    endif()
  endforeach()
  add_library(engine_${name} STATIC ${srcs} ${GAME_SOURCE_DIR}/cmake/empty.cpp)
  export_headers(engine_${name} PUBLIC engine/${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  target_link_libraries(engine_${name} PUBLIC ${ARGN} PRIVATE project_warnings)
endfunction()

# unit_tests(NAME DIR LIBS...): one GoogleTest program from every test source in DIR.
function(unit_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest GTest::gtest_main project_warnings)
  target_compile_definitions(${name} PRIVATE TEST_RESOURCE_DIR="${GAME_RESOURCE_DIR}"
                                             TEST_SOURCE_DIR="${GAME_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
