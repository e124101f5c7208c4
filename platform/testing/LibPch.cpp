// Makes the precompiled header that the libraries of the test build use.
