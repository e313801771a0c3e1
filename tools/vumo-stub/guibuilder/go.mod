module lathro.dev/lathro/gui

go 1.19

require vumo.dev/vumo/v2 v2.6.0
