# Bakes content/ (and the test-only scenes of tests/scenes/) into ${MP_DATA_DIR}, one rule an
# output, so Ninja redoes only what changed, in parallel. Inside an area the innermost folder
# named after a kind decides what a source becomes (paths below are after that folder):
#
#   pictures/<set>.svg        -> pictures/<set>.png + .sheet: the top-level groups, trimmed and
#                                packed at twice the design size (data-bake-scale="1" for less);
#                                the pictures "<set>#<group>", listed in the drawing's order
#   icons/<set>.svg           -> the same, every picture in a cell of one size, so that a bar of
#                                icons lines up
#   variants/<set>.svg        -> pictures/<set>-<variant>.png + .sheet, one set a variant of the
#     with <set>.yaml            colour table beside it (tools/bake/colours.h), each its own rule
#   streaming/<path>.svg      -> streaming/<path>/<group>.png, each group a file at design size
#                                (data-bake-trim="no" keeps the drawing's whole page for each)
#   streaming/<path>.atlas.svg-> streaming/<path>.png + .xml, an XML "TextureAtlas" sheet
#   streaming/<file>          -> streaming/<file>: any other file, as it is
#   traces/<name>.yaml        -> traces/<name>.yaml: the check points of a picture of a
#                                pictures/ set (tools/bake/trace.h)
#   rigs/<name>.yaml          -> rigs/<name>.yaml, checked against the baked pictures (and the
#                                rig it uses, `use:`) first
#   stages/<story>.yaml       -> rigs/<story>/<role>.yaml for each role of its cast, and
#                                rigs/<story>/stage.yaml: the shots of a story as rig animations
#                                (tools/bake/stage.h), after every rig
#   templates/<path>.yaml     -> templates/<path>.yaml, as it is
#   scenes/<name>.yaml        -> scenes/<name>.yaml, as it is
#   materials/<name>.yaml     -> materials/<name>.yaml, as it is: a material that several
#                                components share (engine/render/material_file.h)
#   (fonts)                   -> fonts/: the game's fonts, from their Debian packages
#   and the sounds, below.
#
# A bad source fails the build with its file and the reason and leaves no half-written output.
set(MP_DATA_DIR ${PROJECT_BINARY_DIR}/data)
set(MP_BAKE_LISTS ${PROJECT_BINARY_DIR}/baked)  # what each streaming drawing wrote, outside the data
set(baked)

set(mp_kinds pictures icons variants streaming traces rigs stages templates scenes materials)
list(JOIN mp_kinds "|" mp_kind_pattern)

function(mp_source_kind source kind_var rel_var)
  # The innermost folder named after a kind decides what the file becomes.
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
  if(path MATCHES "^(.*/)?(${mp_kind_pattern})/([^/].*)$")
    set(${kind_var} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(${rel_var} "${CMAKE_MATCH_3}" PARENT_SCOPE)
  else()
    set(${kind_var} "" PARENT_SCOPE)
  endif()
endfunction()

# The names one line each, two spaces in, under a top-level key of a YAML file (the variants of a
# colour table, the roles of a stage), read at configure time: each becomes a rule of its own.
function(mp_yaml_names file key out_var)
  file(STRINGS ${file} lines)
  set(inside FALSE)
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${key}:")
      set(inside TRUE)
    elseif(line MATCHES "^[^ #]")
      set(inside FALSE)
    elseif(inside AND line MATCHES "^  ([A-Za-z0-9_.-]+):")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

function(mp_bake output)  # mp_bake(OUTPUT COMMAND... DEPENDS... COMMENT text)
  cmake_parse_arguments(BAKE "" "COMMENT" "COMMAND;DEPENDS;BYPRODUCTS" ${ARGN})
  add_custom_command(OUTPUT ${output} BYPRODUCTS ${BAKE_BYPRODUCTS} COMMAND ${BAKE_COMMAND}
    DEPENDS ${BAKE_DEPENDS} COMMENT "${BAKE_COMMENT}" VERBATIM)
  set(baked ${baked} ${output} PARENT_SCOPE)
  set(baked_too ${baked_too} ${BAKE_BYPRODUCTS} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/* ${PROJECT_SOURCE_DIR}/tests/scenes/*)
list(SORT content_sources)

# First the picture sets, so that traces can find their drawing and rigs wait for every sheet.
set(sheets)
set(rigs)
foreach(source ${content_sources})
  mp_source_kind(${source} kind rel)
  if(NOT source MATCHES "\\.svg$" OR NOT kind MATCHES "^(pictures|icons|variants)$")
    continue()
  endif()
  string(REGEX REPLACE "\\.svg$" "" set "${rel}")
  set(base ${MP_DATA_DIR}/pictures/${set})
  if(kind STREQUAL "variants")
    string(REGEX REPLACE "\\.svg$" ".yaml" table "${source}")
    if(NOT EXISTS ${table})
      message(FATAL_ERROR "${source}: a drawing of variants needs its colour table ${table}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    # The variant names, one a line two spaces in under "variants:", give one rule each.
    mp_yaml_names(${table} variants variants)
    if(NOT variants)
      message(FATAL_ERROR "${table}: no variants (write them one a line, two spaces in, under 'variants:')")
    endif()
    foreach(variant ${variants})
      mp_bake(${base}-${variant}.sheet
        COMMAND bake variant ${source} ${table} ${variant} ${base}-${variant}
        BYPRODUCTS ${base}-${variant}.png
        DEPENDS ${source} ${table} bake
        COMMENT "Baking ${set}-${variant}")
      list(APPEND sheets ${base}-${variant}.sheet)
    endforeach()
  else()
    mp_bake(${base}.sheet
      COMMAND bake ${kind} ${source} ${base}
      BYPRODUCTS ${base}.png
      DEPENDS ${source} bake
      COMMENT "Baking ${set}")
    list(APPEND sheets ${base}.sheet)
    if(kind STREQUAL "pictures")
      set(set_source_${set} ${source})
    endif()
  endif()
endforeach()

foreach(source ${content_sources})
  mp_source_kind(${source} kind rel)
  if(kind MATCHES "^(|pictures|icons|variants|stages)$")
    continue()
  endif()
  set(out ${MP_DATA_DIR}/${kind}/${rel})
  if(kind STREQUAL "streaming" AND source MATCHES "\\.atlas\\.svg$")
    string(REGEX REPLACE "\\.atlas\\.svg$" "" base "${out}")
    mp_bake(${base}.xml
      COMMAND bake atlas ${source} ${base}
      BYPRODUCTS ${base}.png
      DEPENDS ${source} bake
      COMMENT "Baking ${kind}/${rel}")
  elseif(kind STREQUAL "streaming" AND source MATCHES "\\.svg$")
    string(REGEX REPLACE "\\.svg$" "" folder "${out}")
    mp_bake(${MP_BAKE_LISTS}/${kind}/${rel}.list
      COMMAND bake streaming ${source} ${folder} ${MP_BAKE_LISTS}/${kind}/${rel}.list
      DEPENDS ${source} bake
      COMMENT "Baking ${kind}/${rel}")
  elseif(kind STREQUAL "traces" AND source MATCHES "\\.yaml$")
    # The recipe names the picture as scenes do; its set's drawing is what is traced.
    file(STRINGS ${source} picture_line REGEX "^picture:")
    set(drawing -)
    if(picture_line MATCHES "^picture:[ \t]*[\"']?([^\"'#]+)#")
      if(DEFINED set_source_${CMAKE_MATCH_1})
        set(drawing ${set_source_${CMAKE_MATCH_1}})
      endif()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    set(depends ${source} bake)
    if(NOT drawing STREQUAL "-")
      list(APPEND depends ${drawing})
    endif()
    mp_bake(${out}
      COMMAND bake trace ${source} ${drawing} ${out}
      DEPENDS ${depends}
      COMMENT "Tracing ${kind}/${rel}")
  elseif(kind STREQUAL "rigs" AND source MATCHES "\\.yaml$")
    # A rig that uses another is checked after it, with what it now holds.
    file(STRINGS ${source} use_line REGEX "^use:")
    set(depends ${source} bake-rig ${sheets})
    if(use_line MATCHES "^use:[ \t]*\"?([^\" \t#]+)")
      set(used ${CMAKE_MATCH_1})
      if(NOT used MATCHES "^rigs/")
        set(used rigs/${used})
      endif()
      if(NOT used MATCHES "\\.yaml$")
        set(used ${used}.yaml)
      endif()
      list(APPEND depends ${MP_DATA_DIR}/${used})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    mp_bake(${out}
      COMMAND bake-rig ${source} ${MP_DATA_DIR} ${out}
      DEPENDS ${depends}
      COMMENT "Checking ${kind}/${rel}")
    list(APPEND rigs ${out})
  elseif(kind STREQUAL "streaming" OR source MATCHES "\\.yaml$")
    mp_bake(${out}
      COMMAND bake copy ${source} ${out}
      DEPENDS ${source} bake)
  endif()
endforeach()

# Stages, once every rig is there: the roles, one a line two spaces in under "cast:", name the
# rigs a stage writes.
foreach(source ${content_sources})
  mp_source_kind(${source} kind rel)
  if(NOT kind STREQUAL "stages" OR NOT source MATCHES "\\.yaml$")
    continue()
  endif()
  string(REGEX REPLACE "\\.yaml$" "" story "${rel}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  set(outputs ${MP_DATA_DIR}/rigs/${story}/stage.yaml)
  mp_yaml_names(${source} cast roles)
  foreach(role ${roles})
    list(APPEND outputs ${MP_DATA_DIR}/rigs/${story}/${role}.yaml)
  endforeach()
  list(GET outputs 0 first)
  list(REMOVE_AT outputs 0)
  mp_bake(${first}
    COMMAND bake-rig stage ${source} ${MP_DATA_DIR} ${MP_DATA_DIR}/rigs/${story}
    BYPRODUCTS ${outputs}
    DEPENDS ${source} bake-rig ${sheets} ${rigs}
    COMMENT "Staging ${kind}/${rel}")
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
  ${PROJECT_SOURCE_DIR}/content/*.opus
  ${PROJECT_SOURCE_DIR}/tests/scenes/*.csv)  # the test scenes' stories speak too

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
foreach(font "andika/Andika-Regular.ttf fonts-sil-andika" "andika/Andika-Bold.ttf fonts-sil-andika"
             "leckerli-one/LeckerliOne-Regular.ttf fonts-leckerli-one")
  separate_arguments(font)
  list(GET font 0 file)
  list(GET font 1 package)
  set(path /usr/share/fonts/truetype/${file})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "The font ${path} is missing: install the Debian package ${package} "
                        "(./play and ./check install what packages.txt lists).")
  endif()
  get_filename_component(name ${file} NAME)
  mp_bake(${MP_DATA_DIR}/fonts/${name}
    COMMAND bake copy ${path} ${MP_DATA_DIR}/fonts/${name}
    DEPENDS ${path} bake)
endforeach()
# Last, whatever no rule above makes any more leaves the data folder.
set(manifest ${MP_BAKE_LISTS}/made.list)
list(JOIN baked "\n" made)
list(JOIN baked_too "\n" made_too)
file(CONFIGURE OUTPUT ${manifest} CONTENT "${made}\n${made_too}\n")
add_custom_command(OUTPUT ${MP_BAKE_LISTS}/pruned
  COMMAND bake prune ${MP_DATA_DIR} ${manifest} ${MP_BAKE_LISTS}/pruned
  DEPENDS bake ${baked} ${manifest} COMMENT "Clearing what no source makes" VERBATIM)
add_custom_target(content ALL DEPENDS ${baked} ${MP_BAKE_LISTS}/pruned)
