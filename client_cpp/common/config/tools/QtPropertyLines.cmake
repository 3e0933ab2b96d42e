# Writes the Q_PROPERTY lines of a configuration class from its property
# table. moc does not expand the macros that the C++ code builds from these
# tables, so the lines are produced at build time and moc reads them.
#
#   cmake -DTABLE=<table .def> -DCLASS=configuration|games -DOUTPUT=<header> -P QtPropertyLines.cmake
#
# configuration: rows TVL_PROPERTY(kind, name, default...) of the product
#   configuration; every property is read and written through the private
#   accessors read_<name> / write_<name> and notifies configurationChanged.
# games: rows TVL_GAME_SWITCH(name, default, game type) and
#   TVL_GAME_COMPUTED(name) of the games object; switches are written through
#   set_<name>, computed switches are read-only; neither notifies.

foreach(argument TABLE CLASS OUTPUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "QtPropertyLines: ${argument} is not set")
  endif()
endforeach()

# The type the Qt property system sees for each kind of the product table.
set(type_Bool "bool")
set(type_UInt "uint")
set(type_Int "int")
set(type_Double "double")
set(type_Text "QString")
set(type_IntList "std::vector<int>")
set(type_Buttons "QVariantList")
set(type_Constant "bool")
set(type_Games "CPokerGamesConfiguration*")
set(type_Stakes "CPokerStakesConfiguration*")

file(STRINGS "${TABLE}" rows REGEX "^TVL_")
set(lines "")
set(count 0)
foreach(row IN LISTS rows)
  if(CLASS STREQUAL "configuration" AND row MATCHES "^TVL_PROPERTY\\(([A-Za-z]+), *([A-Za-z0-9_]+)")
    set(name "${CMAKE_MATCH_2}")
    set(type "${type_${CMAKE_MATCH_1}}")
    if(type STREQUAL "")
      message(FATAL_ERROR "QtPropertyLines: unknown kind ${CMAKE_MATCH_1} in ${TABLE}: ${row}")
    endif()
    string(APPEND lines
      "    Q_PROPERTY(${type} ${name} READ read_${name} WRITE write_${name} NOTIFY configurationChanged)\n")
  elseif(CLASS STREQUAL "games" AND row MATCHES "^TVL_GAME_SWITCH\\(([A-Za-z0-9_]+),")
    string(APPEND lines "    Q_PROPERTY(bool ${CMAKE_MATCH_1} READ ${CMAKE_MATCH_1} WRITE set_${CMAKE_MATCH_1})\n")
  elseif(CLASS STREQUAL "games" AND row MATCHES "^TVL_GAME_COMPUTED\\(([A-Za-z0-9_]+)\\)")
    string(APPEND lines "    Q_PROPERTY(bool ${CMAKE_MATCH_1} READ ${CMAKE_MATCH_1})\n")
  else()
    message(FATAL_ERROR "QtPropertyLines: unreadable row of ${TABLE} for ${CLASS}: ${row}")
  endif()
  math(EXPR count "${count} + 1")
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "QtPropertyLines: no rows in ${TABLE}")
endif()

get_filename_component(table_name "${TABLE}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Generated at build time from ${table_name}; do not edit.\n"
  "// ${count} properties, in table order.\n"
  "${lines}")
# Only a changed text replaces the header, so moc reruns only when needed.
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
