// Compiles the precompiled header that the test units share.
