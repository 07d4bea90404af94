# The spool sheet's drawing: a run of the sample's fittings and the product's spool sheet of it.
target_link_libraries(${name} PRIVATE sample_system product_spool)
