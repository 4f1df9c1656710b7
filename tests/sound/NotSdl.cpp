// A library that goes by SDL's name but lacks its audio functions, as a broken or foreign install
// would: the player must find it unusable and stay silent.
extern "C" int SDL_SetHint(const char*, const char*) {
    return 1;
}
