<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="TutorialVents" tilewidth="16" tileheight="16" tilecount="32" columns="8">
 <image source="TutorialVents.png" width="128" height="64"/>
 <tile id="0" type="Vent_0"/>
 <tile id="1" type="Vent_1"/>
 <tile id="2" type="Vent_2"/>
 <tile id="3" type="Vent_3"/>
 <tile id="4" type="Vent_4"/>
 <tile id="5" type="Vent_5"/>
 <tile id="6" type="Vent_6"/>
 <tile id="7" type="Vent_7"/>
 <tile id="8" type="Vent_8"/>
 <tile id="9" type="Vent_9"/>
 <tile id="10" type="Vent_10"/>
 <tile id="11" type="Vent_11"/>
 <tile id="12" type="Vent_12"/>
 <tile id="13" type="Vent_13"/>
 <tile id="14" type="Vent_14"/>
 <tile id="15" type="Vent_15"/>
</tileset>
