module %s

go 1.19

require @TOOLKIT@ v2.6.0
