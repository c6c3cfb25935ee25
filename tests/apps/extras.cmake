add_dependencies(test_apps vuxhost)
