// A file named for a model that goes by a word of its own, outside the family folders: refused too.
