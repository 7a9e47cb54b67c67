# Copies the gallery player for shipping without its comment lines and indentation: visitors
# download it with every gallery, and the readable source stays in player/.
# Safe for this file because no string in it spans lines and no code line starts with //.
file(READ "${SRC}" text)
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(REGEX REPLACE "\n//[^\n]*" "" text "${text}")
file(WRITE "${DST}" "${text}")
