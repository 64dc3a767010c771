// A file of a module the families share named for one of them: refused, as outside families/.
