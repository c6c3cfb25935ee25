# A GML feature type is an XML element: its name starts with a letter or an underscore and holds
# letters, digits, "_", "-" and "." only. The name comes and goes in vux_ValueToCheck.
set name [regsub -all {[^[:alnum:]_.-]} $vux_ValueToCheck _]
if {![regexp {^[[:alpha:]_]} $name]} {
    set name "_$name"
}
set vux_ValueToCheck $name
