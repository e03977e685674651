<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="TutorialLights" tilewidth="16" tileheight="16" tilecount="16" columns="8">
 <properties>
  <property name="Type" value="Lights"/>
 </properties>
 <image source="TutorialLights.png" width="128" height="32"/>
 <tile id="0" type="GlowNW"/>
 <tile id="1" type="GlowN"/>
 <tile id="2" type="GlowNE"/>
 <tile id="3" type="GlowW"/>
 <tile id="4" type="GlowC"/>
 <tile id="5" type="GlowE"/>
 <tile id="6" type="GlowSW"/>
 <tile id="7" type="GlowS"/>
 <tile id="8" type="GlowSE"/>
 <tile id="9" type="WindowGlow"/>
</tileset>
