# Fails when an include runs against the layer order: engine/ never includes game/, and each
# game/ folder includes only the folders below it. Run by CTest:
#   cmake -DSOURCE_DIR=<checkout> -P tools/check_include_order.cmake

# The game/ folders, bottom first. A new folder takes its place here.
set(GAME_LAYERS
  Data          # records, providers, constant tables, embedded content
  Services      # the boundary to the publisher services SDK
  Localization
  Utils         # small helpers with no screen of their own
  Support       # the game-facing services facade, remote config
  Game          # components of the game scene
  Other         # artwork capture and outline shapes built on the game scene's parts
  Sound
  Managers
  Animation     # scenery motion
  CharacterGenerator  # the menu's figures
  UI            # screens and widgets
  Scenes)       # scene builders

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "pass -DSOURCE_DIR=<checkout>")
endif()

set(errors "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
  "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^([a-z]+)/([^/]+)/" _ "${source}")
  set(library "${CMAKE_MATCH_1}")
  set(folder "${CMAKE_MATCH_2}")
  if(library STREQUAL "game")
    list(FIND GAME_LAYERS "${folder}" rank)
    if(rank EQUAL -1)
      string(APPEND errors "${source}: folder game/${folder} is not in the layer order\n")
      continue()
    endif()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "[\"<](game/([^/\">]+)[^\">]*)" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    set(targetFolder "${CMAKE_MATCH_2}")
    if(library STREQUAL "engine")
      string(APPEND errors "${source}: the engine includes ${target}\n")
    elseif(NOT targetFolder STREQUAL folder)
      list(FIND GAME_LAYERS "${targetFolder}" targetRank)
      if(targetRank EQUAL -1 OR targetRank GREATER rank)
        string(APPEND errors "${source}: game/${folder} includes ${target}, which stands above it\n")
      endif()
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "includes against the layer order (bottom first: ${GAME_LAYERS}):\n${errors}")
endif()
list(LENGTH sources count)
message(STATUS "include order holds in ${count} files")
