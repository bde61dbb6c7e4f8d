# tests of the xml_readers area come here
