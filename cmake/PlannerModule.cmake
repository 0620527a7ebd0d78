# A module is one folder of sources that builds one static library. Its
# CMakeLists.txt names the libraries it depends on; sources are picked up
# from the folder so that adding a class needs no build-file edit.
include(GNUInstallDirs)
set(PLANNER_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/planner)
set(PLANNER_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Planner)

function(planner_add_module dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# planner_library(<name> [DEPENDS libs...] [PRIVATE_HEADERS files...])
#
# Every header of the folder is public (installed, and compiled on its own
# by the package test) unless it is named under PRIVATE_HEADERS: those are
# helpers of the module's own sources that users never see, and no public
# header may include one. Headers install under include/planner/ with their
# path from the source root, so that an application includes them with the
# same "planner/view/TPlanner.h" as the library does.
function(planner_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_HEADERS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(private_hdrs)
  foreach(h IN LISTS ARG_PRIVATE_HEADERS)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${h})
      message(FATAL_ERROR "${name}: private header ${h} does not exist")
    endif()
    list(APPEND private_hdrs ${CMAKE_CURRENT_SOURCE_DIR}/${h})
  endforeach()
  list(REMOVE_ITEM hdrs ${private_hdrs})
  add_library(${name} STATIC ${srcs} ${private_hdrs})
  add_library(Planner::${name} ALIAS ${name})
  target_sources(${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${hdrs})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                            $<INSTALL_INTERFACE:${PLANNER_INSTALL_INCLUDEDIR}>)
  # One prefix in lib/ as in include/: no bare libmarkup.a beside other
  # packages' libraries.
  if(NOT name MATCHES "^planner")
    set_target_properties(${name} PROPERTIES OUTPUT_NAME planner_${name})
  endif()
  # The headers need C++20; an application that asks for less gets it anyway.
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  install(TARGETS ${name} EXPORT PlannerTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          FILE_SET HEADERS DESTINATION ${PLANNER_INSTALL_INCLUDEDIR})
  set_property(GLOBAL APPEND PROPERTY PLANNER_LIBRARIES ${name})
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
