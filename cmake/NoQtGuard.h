// Put before every source of the code both front ends share, and of its tests: with Qt's headers on
// the include path the build stops here, so the shared code cannot come to lean on Qt unnoticed.
#if __has_include(<QtCore/qglobal.h>) || __has_include(<qglobal.h>) || __has_include(<QtCore>)
#error "Qt is on the include path of code shared by the desktop and the browser"
#endif
