# A module is one folder of sources that builds one static library. Its
# CMakeLists.txt names the libraries it depends on; sources are picked up
# from the folder so that adding a class needs no build-file edit.
function(planner_add_module dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# planner_library(<name> [DEPENDS libs...])
function(planner_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# planner_test(<name> [PLAIN] [DEPENDS libs...]): one GoogleTest program from
# the sources of the current folder, run with the offscreen platform. PLAIN
# programs get an entry point without widgets (test_support_plain).
function(planner_test name)
  cmake_parse_arguments(ARG "PLAIN" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  if(ARG_PLAIN)
    target_link_libraries(${name} PRIVATE test_support_plain ${ARG_DEPENDS})
  else()
    target_link_libraries(${name} PRIVATE test_support ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
endfunction()
