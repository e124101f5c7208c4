// Makes the precompiled header that every test program uses.
