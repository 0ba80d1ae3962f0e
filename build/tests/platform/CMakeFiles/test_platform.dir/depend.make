# Empty dependencies file for test_platform.
# This may be replaced when dependencies are built.
