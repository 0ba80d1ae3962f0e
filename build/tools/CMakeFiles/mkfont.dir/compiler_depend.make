# Empty compiler generated dependencies file for mkfont.
# This may be replaced when dependencies are built.
