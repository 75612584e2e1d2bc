# The rules every library of the program follows.
#
# A library exposes only its own folder: quarrymate_expose(lib folder) puts a
# directory on the library's public include path that holds nothing but a link
# named after the folder, so "sponge/mengercube.h" is found by exactly the
# targets that link the sponge, and no target sees a folder it does not link.
function(quarrymate_expose target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# Fails the configuration when a library meant to be free of Qt links any part
# of it, directly or through another library.
function(quarrymate_forbid_qt target)
    set(pending ${target})
    set(seen "")
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(links ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            if(link MATCHES "Qt")
                message(FATAL_ERROR "${target} must not use Qt, but ${current} links ${link}")
            endif()
            if(link)
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
endfunction()
