# Turns the text table into C++ below `directory`: a header for each topic, named in snake case, and text_table.inc
# with all the rows. It runs when CMake configures, so the headers exist before anything compiles and a build for
# another machine needs no tool of its own.
function(qm_generate_text_accessors table directory)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
    file(STRINGS "${table}" lines REGEX "^[^#]")
    set(topics "")
    set(allKeys "")
    set(rows "")
    set(offset 0)

    foreach(line IN LISTS lines)
        if(line MATCHES "^\\[([A-Za-z_]+)\\]$")
            set(topic "${CMAKE_MATCH_1}")
            list(APPEND topics "${topic}")
            continue()
        elseif(NOT line MATCHES "^([A-Za-z0-9_]+) +(text|list|count) +(read|spare) +([0-9. ]+)$")
            message(FATAL_ERROR "${table}: cannot read the row \"${line}\"")
        endif()
        set(getter "${CMAKE_MATCH_1}")
        set(shape "${CMAKE_MATCH_2}")
        set(use "${CMAKE_MATCH_3}")
        _qm_expand_text_keys("${CMAKE_MATCH_4}" keys)
        list(LENGTH keys count)
        list(JOIN keys ", " keys)

        string(REGEX REPLACE "^friend$" "friend_" identifier "${getter}")
        if(shape STREQUAL "text")
            set(isList false)
            string(APPEND body_${topic} "inline const std::string& ${identifier}() { return textOf(${keys}); }\n")
        elseif(shape STREQUAL "count")
            # A text with plural forms reads the plain text too, so that every reader of it keeps working.
            set(isList false)
            string(APPEND body_${topic} "inline const std::string& ${identifier}() { return textOf(${keys}); }\n"
                                        "inline const std::string& ${identifier}(double count) { return pluralOf(${keys}, count); }\n")
        else()
            set(isList true)
            string(APPEND body_${topic} "inline constexpr Key ${getter}Keys[]{${keys}};\n"
                                        "inline constexpr TextList ${identifier}{${getter}Keys};\n")
        endif()

        set(hasReader false)
        if(use STREQUAL "read")
            set(hasReader true)
        endif()
        string(APPEND allKeys "    ${keys},\n")
        string(APPEND rows "    {\"${topic}\", \"${getter}\", ${isList}, ${hasReader}, {KEYS + ${offset}, ${count}}},\n")
        math(EXPR offset "${offset} + ${count}")
    endforeach()

    foreach(topic IN LISTS topics)
        string(REGEX REPLACE "([A-Z])([A-Z][a-z])" "\\1_\\2" name "${topic}")
        string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name "${name}")
        string(TOLOWER "${name}" name)
        _qm_write_generated("${directory}/${name}.hpp" "#pragma once\n\n#include \"game/language/language.hpp\"\n
namespace qm::Language::${topic} {\n\n${body_${topic}}\n}")
    endforeach()
    _qm_write_generated("${directory}/text_table.inc"
        "constexpr Key KEYS[]{\n${allKeys}};\n\nconstexpr Getter GETTERS[]{\n${rows}};")
endfunction()

# "3..5 9" gives the list 3, 4, 5, 9.
function(_qm_expand_text_keys runs result)
    string(REGEX MATCHALL "[0-9.]+" runs "${runs}")
    set(keys "")
    foreach(run IN LISTS runs)
        if(run MATCHES "^([0-9]+)\\.\\.([0-9]+)$")
            foreach(key RANGE ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
                list(APPEND keys ${key})
            endforeach()
        else()
            list(APPEND keys ${run})
        endif()
    endforeach()
    set(${result} "${keys}" PARENT_SCOPE)
endfunction()

# A file whose content stays the same keeps its time stamp, so nothing that includes it is rebuilt.
function(_qm_write_generated path code)
    file(CONFIGURE OUTPUT "${path}" CONTENT "// Generated from text_table.txt.\n${code}\n" @ONLY)
endfunction()
