# The match day's globals are for the screens: the match being played, its
# options, whether the driver runs, and the competition whose day is being
# processed. Below the screens they travel as arguments; only their writers
# may name them: the match driver (CMatch::Play, CMatchDay::Run), the match
# record that clears the pointer to itself when it goes, and the small file
# holding the day loop's current competition.
#
#   cmake -DNM=<nm> -DLIBS="<static library>;..." -P cmake/check_globals.cmake
#
# Run by CTest as GlobalsBelowScreens over every library below the screens;
# reads each library's undefined symbols (nm) and fails on every object file
# that takes one of the globals or the day loop's setters.
set(globals
  g_currentMatch g_currentMatchOptions g_matchRunning
  g_currentCompetition g_currentCompetitionId
  "SetCurrentCompetition(int)" "ClearCurrentCompetition()")
# library name:object file of the writers
set(writers
  libvd_match.a:match_driver.cpp.o
  libvd_match.a:match_play.cpp.o
  libvd_match.a:match_record.cpp.o
  libvd_competitions.a:current_competition.cpp.o)

if(NOT NM)
  message(FATAL_ERROR "check_globals.cmake needs -DNM=<nm>")
endif()
set(errors 0)
foreach(lib ${LIBS})
  if(NOT EXISTS "${lib}")
    message(FATAL_ERROR "${lib} is not built")
  endif()
  get_filename_component(libName "${lib}" NAME)
  execute_process(COMMAND "${NM}" -A -C --undefined-only "${lib}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${lib}")
  endif()
  string(REPLACE ";" "," out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line ${lines})
    # <library>:<object>:   U <symbol>
    if(NOT line MATCHES "^.*:([^:]+\\.o):[ \t]*U[ \t]+(.+)$")
      continue()
    endif()
    set(object "${CMAKE_MATCH_1}")
    set(symbol "${CMAKE_MATCH_2}")
    list(FIND globals "${symbol}" g)
    if(g LESS 0)
      continue()
    endif()
    list(FIND writers "${libName}:${object}" w)
    if(w GREATER_EQUAL 0)
      continue()
    endif()
    message("${libName}: ${object} takes ${symbol}")
    math(EXPR errors "${errors} + 1")
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} reference(s) to the screens' globals below the screens")
endif()
list(LENGTH LIBS n)
message(STATUS "Globals below the screens: ${n} libraries checked")
