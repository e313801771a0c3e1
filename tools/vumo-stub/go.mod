module vumo.dev/vumo/v2

go 1.19
