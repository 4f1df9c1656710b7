# The shared code without Qt: the rules and everything both front ends do alike. Included by the
# game's build and by the Qt-free build of the core tests (tests/libcxx), which proves that nothing
# here needs Qt.

# The game core: rules and model.
file(GLOB PARZELLA_GAME_SOURCES CONFIGURE_DEPENDS ${PARZELLA_ROOT}/src/core/game/*.cpp ${PARZELLA_ROOT}/src/core/game/*.h)
add_library(parzella_game STATIC ${PARZELLA_GAME_SOURCES})
target_include_directories(parzella_game PUBLIC ${PARZELLA_ROOT}/src)
set_target_properties(parzella_game PROPERTIES AUTOMOC OFF)

# The best scores, the store interface and the reading of stored values.
file(GLOB PARZELLA_RECORDS_SOURCES CONFIGURE_DEPENDS ${PARZELLA_ROOT}/src/core/records/*.cpp ${PARZELLA_ROOT}/src/core/records/*.h)
add_library(parzella_records STATIC ${PARZELLA_RECORDS_SOURCES})
target_include_directories(parzella_records PUBLIC ${PARZELLA_ROOT}/src)
set_target_properties(parzella_records PROPERTIES AUTOMOC OFF)

# What both front ends do alike: the key table, the clock's reckoning, where the outline stands.
file(GLOB PARZELLA_CONTROL_SOURCES CONFIGURE_DEPENDS ${PARZELLA_ROOT}/src/core/control/*.cpp ${PARZELLA_ROOT}/src/core/control/*.h)
add_library(parzella_control STATIC ${PARZELLA_CONTROL_SOURCES})
target_link_libraries(parzella_control PUBLIC parzella_game)
set_target_properties(parzella_control PROPERTIES AUTOMOC OFF)

# Every text the game shows, in German and English, and the error box's message for a failure.
file(GLOB PARZELLA_TEXT_SOURCES CONFIGURE_DEPENDS ${PARZELLA_ROOT}/src/core/text/*.cpp ${PARZELLA_ROOT}/src/core/text/*.h)
add_library(parzella_text STATIC ${PARZELLA_TEXT_SOURCES})
target_link_libraries(parzella_text PUBLIC parzella_game parzella_records)
set_target_properties(parzella_text PROPERTIES AUTOMOC OFF)
