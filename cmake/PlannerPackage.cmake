# The installed package: `cmake --install` puts the headers under
# include/planner/, the static libraries under lib/ and PlannerConfig.cmake
# with the exported targets under lib/cmake/Planner/, so that another
# project writes
#   find_package(Planner CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE Planner::planner Planner::dezevorar)
# Included once every module is defined.
include(CMakePackageConfigHelpers)

# The umbrella target lives with the planner's folders; it is installed here
# so that module files need no install rules of their own.
install(TARGETS planner EXPORT PlannerTargets)
add_library(Planner::planner ALIAS planner)

install(EXPORT PlannerTargets
        NAMESPACE Planner::
        DESTINATION ${PLANNER_INSTALL_CMAKEDIR})
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/PlannerConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/PlannerConfig.cmake
  INSTALL_DESTINATION ${PLANNER_INSTALL_CMAKEDIR})
# Before 1.0 a minor version may change the interface, so a request for
# 0.1 accepts 0.1.x only.
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/PlannerConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/PlannerConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/PlannerConfigVersion.cmake
  DESTINATION ${PLANNER_INSTALL_CMAKEDIR})

# Everything `cmake --install` copies, and nothing else: the package test
# builds this instead of the whole tree.
get_property(planner_libraries GLOBAL PROPERTY PLANNER_LIBRARIES)
add_custom_target(planner_package)
add_dependencies(planner_package ${planner_libraries})
