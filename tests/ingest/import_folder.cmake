# tests of the import_folder area come here
