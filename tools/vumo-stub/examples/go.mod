module stubexamples

go 1.19

require (
	lathro.dev/lathro/gui v1.0.0
	vumo.dev/vumo/v2 v2.6.0
)

replace vumo.dev/vumo/v2 => ../

replace lathro.dev/lathro/gui => ../guibuilder
