# Run by `cmake --install` and cpack: links the font configuration, installed in
# <prefix>/<datadir>/fontconfig/conf.avail, into fontconfig's conf.d. That is /etc/fonts/conf.d for
# the prefix /usr, as for a Debian package, and <prefix>/etc/fonts/conf.d for any other prefix,
# as GNU's conventions have it. The link is absolute, as Debian's own font packages make it, and
# the installation (DESTDIR included) may be anywhere.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(conf_d /etc/fonts/conf.d)
else()
    set(conf_d ${CMAKE_INSTALL_PREFIX}/etc/fonts/conf.d)
endif()
set(target ${CMAKE_INSTALL_PREFIX}/${tarvo_datadir}/fontconfig/conf.avail/${tarvo_font_config})
set(link $ENV{DESTDIR}${conf_d}/${tarvo_font_config})
message(STATUS "Installing: ${link} -> ${target}")
file(MAKE_DIRECTORY $ENV{DESTDIR}${conf_d})
file(CREATE_LINK ${target} ${link} SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${link})
