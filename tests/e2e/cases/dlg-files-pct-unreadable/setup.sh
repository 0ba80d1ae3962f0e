#!/usr/bin/env bash
# A PCT file that is listed but cannot be read: a name for a file whose
# reading fails (offset 0 of the reader's own memory is never mapped).
ln -s /proc/self/mem "$1/data/BAD.PCT"
