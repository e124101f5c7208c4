[DatabasePath]
Path=/tmp/vt-test-t2723x33020/db259
FileName=studio.da4
