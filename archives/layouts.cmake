# Record layouts: the host tool qira_layoutgen turns the tables in layouts/
# into the record structs and the L_n/W_n routines of every slot, compiled
# into qira_archives together with the hand-written hooks in hooks/.

add_executable(qira_layoutgen ${CMAKE_CURRENT_SOURCE_DIR}/layoutgen/layoutgen.cpp)

file(GLOB qira_layout_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/layouts/*.tsv)
file(GLOB qira_layout_hooks CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/hooks/*.cpp)
set(qira_layouts_out ${PROJECT_BINARY_DIR}/generated/archives)
# The list of tables as a file of its own: a table added or removed (whatever
# its date) changes this file, and so makes the generator run again.
list(JOIN qira_layout_tables "\n" qira_layout_table_list)
file(CONFIGURE OUTPUT ${qira_layouts_out}/tables.txt CONTENT "${qira_layout_table_list}\n")

add_custom_command(
  OUTPUT ${qira_layouts_out}/layouts.h ${qira_layouts_out}/layouts.cpp
  COMMAND qira_layoutgen ${CMAKE_CURRENT_SOURCE_DIR}/layouts ${qira_layouts_out}
  DEPENDS qira_layoutgen ${qira_layout_tables} ${qira_layouts_out}/tables.txt
  COMMENT "Generating the record layouts"
  VERBATIM)
add_custom_target(qira_layouts_generated DEPENDS ${qira_layouts_out}/layouts.h ${qira_layouts_out}/layouts.cpp)

target_sources(qira_archives PRIVATE ${qira_layouts_out}/layouts.cpp ${qira_layouts_out}/layouts.h ${qira_layout_hooks})
add_dependencies(qira_archives qira_layouts_generated)
