# Record layouts: the host tool qira_layoutgen turns the tables in layouts/
# into the record structs and the L_n/W_n routines of every slot, compiled
# into qira_archives together with the hand-written hooks in hooks/. Each
# folder of layouts/ is a set of files outside the catalogue with slot
# numbers of their own, generated the same way into a namespace of its own.

add_executable(qira_layoutgen ${CMAKE_CURRENT_SOURCE_DIR}/layoutgen/layoutgen.cpp)

set(qira_layouts_out ${PROJECT_BINARY_DIR}/generated/archives)

# qira_layout_set(<folder under layouts/> <output stem> [<set>])
function(qira_layout_set folder stem)
  file(GLOB tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/layouts/${folder}*.tsv)
  file(GLOB hooks CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/hooks/${folder}*.cpp)
  # The list of tables as a file of its own: a table added or removed (whatever
  # its date) changes this file, and so makes the generator run again.
  list(JOIN tables "\n" table_list)
  file(CONFIGURE OUTPUT ${qira_layouts_out}/${stem}_tables.txt CONTENT "${table_list}\n")
  add_custom_command(
    OUTPUT ${qira_layouts_out}/${stem}.h ${qira_layouts_out}/${stem}.cpp
    COMMAND qira_layoutgen ${CMAKE_CURRENT_SOURCE_DIR}/layouts/${folder} ${qira_layouts_out} ${ARGN}
    DEPENDS qira_layoutgen ${tables} ${qira_layouts_out}/${stem}_tables.txt
    COMMENT "Generating the record layouts ${stem}"
    VERBATIM)
  add_custom_target(qira_${stem}_generated DEPENDS ${qira_layouts_out}/${stem}.h ${qira_layouts_out}/${stem}.cpp)
  target_sources(qira_archives PRIVATE ${qira_layouts_out}/${stem}.cpp ${qira_layouts_out}/${stem}.h ${hooks})
  add_dependencies(qira_archives qira_${stem}_generated)
endfunction()

qira_layout_set("" layouts)
qira_layout_set("addrbook/" addrbook_layouts addrbook)
qira_layout_set("oil2009/" oil2009_layouts oil2009)
