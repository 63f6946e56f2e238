# Checks of the Word export with independent readers.
