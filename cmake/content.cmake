# Bakes content/ (and the test-only scenes of tests/scenes/) into ${MP_DATA_DIR}, one rule a
# source, so Ninja redoes only what changed, in parallel.
#   .../pictures/<set>.svg        -> data/pictures/<set>.png + .sheet (pictures "<set>#<group>")
#   .../templates/<path>.yaml     -> data/templates/<path>.yaml
#   .../scenes/<name>.yaml        -> data/scenes/<name>.yaml
#   .../rigs/<name>.yaml          -> data/rigs/<name>.yaml
# and the sounds, below.
set(MP_DATA_DIR ${PROJECT_BINARY_DIR}/data)
set(baked)

function(mp_data_path source out_var)
  # The innermost folder named after a kind decides where the file goes.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
  if(rel MATCHES "^(.*/)?(pictures|templates|scenes|rigs)/([^/].*)$")
    set(${out_var} "${CMAKE_MATCH_2}/${CMAKE_MATCH_3}" PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/*.svg ${PROJECT_SOURCE_DIR}/content/*.yaml
  ${PROJECT_SOURCE_DIR}/tests/scenes/*.svg ${PROJECT_SOURCE_DIR}/tests/scenes/*.yaml)

foreach(source ${content_sources})
  mp_data_path(${source} rel)
  if(rel STREQUAL "")
    continue()
  endif()
  if(source MATCHES "\\.svg$")
    string(REGEX REPLACE "\\.svg$" "" base "${MP_DATA_DIR}/${rel}")
    get_filename_component(dir ${base} DIRECTORY)
    add_custom_command(OUTPUT ${base}.sheet
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND bake pictures ${source} ${base}
      DEPENDS ${source} bake
      COMMENT "Baking ${rel}" VERBATIM)
    list(APPEND baked ${base}.sheet)
  else()
    add_custom_command(OUTPUT ${MP_DATA_DIR}/${rel}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${MP_DATA_DIR}/${rel}
      DEPENDS ${source} VERBATIM)
    list(APPEND baked ${MP_DATA_DIR}/${rel})
  endif()
endforeach()


# Sounds land under the path the code asks for, with ".opus"; data/sound.index lists each with
# its length, merged from one part a rule. Finished sounds are cached in MP_SOUND_WORK by the hash
# of what made them, so a changed line or recipe bakes only itself.
#   .../dialogues/<path>.csv      -> data/dialogues/<path>.csv, and each spoken line's clip (filePath)
#   .../voices/<list>.yaml        -> voice lines of no story: {Vo/f_great: {role: Narrator, words: Great!}}
#   .../effects/<set>.yaml        -> effects from recipes (tools/bake/effects.h)
#   .../music/<path>.abc          -> data/BGM/<path>.opus
#   .../sounds/<path>.wav|.flac|.ogg|.opus -> data/<path>.opus: recorded, it wins over any recipe
# The voices of the roles: content/story/cast/voices.yaml.
set(MP_SOUND_WORK ${PROJECT_BINARY_DIR}/sound-bake)
set(MP_VOICE_TABLE ${PROJECT_SOURCE_DIR}/content/story/cast/voices.yaml)
set(MP_SOUNDFONT /usr/share/sounds/sf3/MuseScore_General_Lite.sf3)
set(sound_parts)

function(mp_sound_kind source kind_var rel_var)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
  set(${kind_var} "" PARENT_SCOPE)
  foreach(pattern "(dialogues)/([^/].*)\\.csv" "(voices|effects)/([^/].*)\\.yaml" "(music)/([^/].*)\\.abc"
                  "(sounds)/([^/].*)\\.(wav|flac|ogg|opus)")
    if(rel MATCHES "^(.*/)?${pattern}$")
      set(${kind_var} ${CMAKE_MATCH_2} PARENT_SCOPE)
      set(${rel_var} ${CMAKE_MATCH_3} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE sound_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/*.csv ${PROJECT_SOURCE_DIR}/content/*.yaml ${PROJECT_SOURCE_DIR}/content/*.abc
  ${PROJECT_SOURCE_DIR}/content/*.wav ${PROJECT_SOURCE_DIR}/content/*.flac ${PROJECT_SOURCE_DIR}/content/*.ogg
  ${PROJECT_SOURCE_DIR}/content/*.opus)

# The names recorded files stand for: the rules of recipes leave them out.
set(recorded_names "")
foreach(source ${sound_sources})
  mp_sound_kind(${source} kind rel)
  if(kind STREQUAL "sounds")
    set(name ${rel})
    string(TOLOWER "${name}" key)
    if(DEFINED recorded_${key})
      message(FATAL_ERROR "${source}: the sound ${name} is recorded twice (also ${recorded_${key}})")
    endif()
    set(recorded_${key} ${source})
    string(APPEND recorded_names "${name}\n")
  endif()
endforeach()
set(recorded_list ${MP_SOUND_WORK}/recorded.list)
file(CONFIGURE OUTPUT ${recorded_list} CONTENT "${recorded_names}")

foreach(source ${sound_sources})
  mp_sound_kind(${source} kind rel)
  if(kind STREQUAL "")
    continue()
  endif()
  file(RELATIVE_PATH id ${PROJECT_SOURCE_DIR} ${source})
  string(MAKE_C_IDENTIFIER "${id}" id)
  set(part ${MP_SOUND_WORK}/parts/${id}.part)
  set(places --data ${MP_DATA_DIR} --cache ${MP_SOUND_WORK}/cache --part ${part})
  set(depends ${source} bake ${recorded_list})
  if(kind STREQUAL "dialogues")
    string(REGEX REPLACE "\\.csv$" ".voices.yaml" chosen ${source})
    if(EXISTS ${chosen})
      list(APPEND depends ${chosen})
    endif()
    set(command bake dialogue ${source} --table ${MP_VOICE_TABLE} --recorded ${recorded_list} ${places})
    list(APPEND depends ${MP_VOICE_TABLE})
    # The game reads the script too.
    add_custom_command(OUTPUT ${MP_DATA_DIR}/dialogues/${rel}.csv
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${MP_DATA_DIR}/dialogues/${rel}.csv
      DEPENDS ${source} VERBATIM)
    list(APPEND baked ${MP_DATA_DIR}/dialogues/${rel}.csv)
  elseif(kind STREQUAL "voices")
    set(command bake voices ${source} --table ${MP_VOICE_TABLE} --recorded ${recorded_list} ${places})
    list(APPEND depends ${MP_VOICE_TABLE})
  elseif(kind STREQUAL "effects")
    set(command bake effects ${source} --soundfont ${MP_SOUNDFONT} --recorded ${recorded_list} ${places})
    list(APPEND depends ${MP_SOUNDFONT})
  elseif(kind STREQUAL "music")
    set(name BGM/${rel})
    set(command bake music ${source} ${name} --soundfont ${MP_SOUNDFONT} --recorded ${recorded_list} ${places})
    list(APPEND depends ${MP_SOUNDFONT})
  else()
    set(command bake recorded ${source} ${rel} ${places})
  endif()
  add_custom_command(OUTPUT ${part} COMMAND ${command} DEPENDS ${depends} COMMENT "Baking sounds of ${id}" VERBATIM)
  list(APPEND sound_parts ${part})
endforeach()

add_custom_command(OUTPUT ${MP_DATA_DIR}/sound.index
  COMMAND bake sound-index ${MP_DATA_DIR}/sound.index ${sound_parts}
  DEPENDS bake ${sound_parts} COMMENT "Listing the sounds" VERBATIM)
list(APPEND baked ${MP_DATA_DIR}/sound.index)

# The fonts travel with the data, so the game needs nothing installed to show its words.
foreach(font andika/Andika-Regular.ttf andika/Andika-Bold.ttf leckerli-one/LeckerliOne-Regular.ttf)
  get_filename_component(name ${font} NAME)
  add_custom_command(OUTPUT ${MP_DATA_DIR}/fonts/${name}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/${font} ${MP_DATA_DIR}/fonts/${name}
    DEPENDS /usr/share/fonts/truetype/${font} VERBATIM)
  list(APPEND baked ${MP_DATA_DIR}/fonts/${name})
endforeach()
add_custom_target(content ALL DEPENDS ${baked})
