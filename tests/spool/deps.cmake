# The spool sheets of the sample's fittings: the sample system's files and the product's spool sheet.
target_link_libraries(${name} PRIVATE sample_system product_spool)
