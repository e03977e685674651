<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="TutorialRoof" tilewidth="16" tileheight="16" tilecount="32" columns="8">
 <image source="TutorialRoof.png" width="128" height="64"/>
 <tile id="0" type="Roof_0"/>
 <tile id="1" type="Roof_1"/>
 <tile id="2" type="Roof_2"/>
 <tile id="3" type="Roof_3"/>
 <tile id="4" type="Roof_4"/>
 <tile id="5" type="Roof_5"/>
 <tile id="6" type="Roof_6"/>
 <tile id="7" type="Roof_7"/>
 <tile id="8" type="Roof_8"/>
 <tile id="9" type="Roof_9"/>
 <tile id="10" type="Roof_10"/>
 <tile id="11" type="Roof_11"/>
 <tile id="12" type="Roof_12"/>
 <tile id="13" type="Roof_13"/>
 <tile id="14" type="Roof_14"/>
 <tile id="15" type="Roof_15"/>
 <tile id="16" type="RoofUnit"/>
 <tile id="17" type="RoofSkylight"/>
</tileset>
