# tests of the zip_import area come here
