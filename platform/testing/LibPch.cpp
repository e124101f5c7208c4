// Makes the precompiled header that the libraries and programs of the test build use.
