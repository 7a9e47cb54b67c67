// Built into every test program of the sanitizer build. The leak checker reports what the
// libraries below keep for the life of the process (Chromium inside Qt WebEngine, fontconfig's
// caches, GLib's and libsecret's D-Bus state, the HEVC encoder the phone-photo fixtures are made
// with); none of it is ours to free.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libsecret-1.so\n"
           "leak:libdbus-1.so\n"
           "leak:libx265.so\n";
}
#endif
